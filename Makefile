# Loglark: `make play` plays, `make test` runs the tests, `make bench` runs the benchmarks.
# Each target installs what is missing (tools/setup.sh), configures and builds first.

BUILD   ?= build
CONFIG  ?= RelWithDebInfo
WERROR  ?= OFF
JOBS    ?= $(shell nproc 2>/dev/null || echo 2)
ARGS    ?=
# Another C++ compiler, for example COMPILER=clang++ (the default is the system's c++).
COMPILER ?=
CMAKE_FLAGS = -G Ninja -DCMAKE_BUILD_TYPE=$(CONFIG) -DLOGLARK_WERROR=$(WERROR) $(if $(COMPILER),-DCMAKE_CXX_COMPILER=$(COMPILER))

.PHONY: all setup configure build play test bench clean

all: build

setup:
	@tools/setup.sh

configure: setup
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

play: build
	tools/play.sh $(BUILD) $(ARGS)

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

bench: build
	tools/bench.sh $(BUILD)

clean:
	rm -rf $(BUILD)
