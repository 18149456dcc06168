# Loglark: `make play` plays, `make test` runs the tests, `make bench` runs the benchmarks.
# Each target installs what is missing (tools/setup.sh), configures and builds first.
# Proof under stress: `make asan` and `make tsan` run the tests under the sanitizers, `make fuzz`
# runs the fuzz targets (FUZZ_SECONDS each), `make soak` plays for SOAK_HOURS of game time under
# AddressSanitizer and runs the long kill test.

BUILD   ?= build
CONFIG  ?= RelWithDebInfo
WERROR  ?= OFF
JOBS    ?= $(shell nproc 2>/dev/null || echo 2)
ARGS    ?=
# Another C++ compiler, for example COMPILER=clang++ (the default is the system's c++).
COMPILER ?=
# The build type's compiler flags instead of CMake's, for example CONFIG_FLAGS="-O2 -g1 -DNDEBUG":
# CI keeps RelWithDebInfo's optimisation (and so its warnings) with line tables only, which build
# a third faster than full debug information.
CONFIG_FLAGS ?=
CONFIG_UPPER = $(shell echo '$(CONFIG)' | tr '[:lower:]' '[:upper:]')
CMAKE_FLAGS = -G Ninja -DCMAKE_BUILD_TYPE=$(CONFIG) -DLOGLARK_WERROR=$(WERROR) $(if $(COMPILER),-DCMAKE_CXX_COMPILER=$(COMPILER)) \
	$(if $(CONFIG_FLAGS),"-DCMAKE_CXX_FLAGS_$(CONFIG_UPPER)=$(CONFIG_FLAGS)")

# Sanitizer and fuzz builds: clang, warnings as errors, no benchmarks; -O1 with line tables keeps
# them quick to build and their reports readable. The tests' own sources build at -O0 with
# GoogleTest and the common standard headers precompiled: a third of their build time, while the
# code under test keeps -O1 and the tests their speed.
ASAN_BUILD ?= build-asan
TSAN_BUILD ?= build-tsan
# The fuzz targets build beside the sanitizer build and share its libraries.
FUZZ_BUILD ?= $(ASAN_BUILD)
FUZZ_SECONDS ?= 60
SOAK_HOURS ?= 1
SOAK_KILLS ?= 120
SAN_FLAGS = -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	-DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" -DLOGLARK_TEST_CXX_FLAGS=-O0 -DLOGLARK_TEST_PCH=ON -DLOGLARK_WERROR=ON -DLOGLARK_BENCH=OFF
# AddressSanitizer and UndefinedBehaviorSanitizer (undefined behaviour stops the program), with
# the fuzz targets.
ASAN_FLAGS = $(SAN_FLAGS) -DLOGLARK_SANITIZE=ON -DCMAKE_CXX_FLAGS=-fno-sanitize-recover=undefined -DLOGLARK_FUZZ=ON
# The tests of the parts that run threads: sound workers, ads and services hand-offs, the
# leaderboard server (its games built with ThreadSanitizer too) and the game's client of it.
TSAN_TESTS ?= test_engine_audio test_content_audio test_game_sound test_engine_platform test_game_services test_server
# Reports fail the run: UBSan stops at the first, ASan and LSan do by default. Mesa's software
# driver is kept loaded: unloaded at exit, what it still holds would read as leaks of an unknown
# module.
empty :=
space := $(empty) $(empty)
MULTIARCH := $(shell gcc -dumpmachine 2>/dev/null)
MESA_KEEP := $(wildcard /usr/lib/$(MULTIARCH)/dri/swrast_dri.so /usr/lib/$(MULTIARCH)/libEGL_mesa.so.0)
SAN_ENV = UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 ASAN_OPTIONS=detect_leaks=1 \
	$(if $(MESA_KEEP),LD_PRELOAD=$(subst $(space),:,$(MESA_KEEP)))

# The browser build: `make web` builds the site into $(WEB_BUILD)/site, `make web-serve` serves it
# at http://127.0.0.1:$(WEB_PORT)/, `make test-web` runs its tests in Chromium and `make bench-web`
# measures it beside the desktop build.
WEB_BUILD ?= build-web
WEB_PORT ?= 8080

.PHONY: all setup configure build play test bench clean asan tsan fuzz soak web web-serve test-web bench-web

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

web:
	WERROR=$(WERROR) tools/web.sh $(WEB_BUILD) $(JOBS)

web-serve: web
	tools/web-serve.py $(WEB_BUILD)/site --port $(WEB_PORT)

test-web: build web
	tools/web-test.sh $(WEB_BUILD)/site $(BUILD)/app/loglark

bench-web: build web
	tools/web-bench.sh $(WEB_BUILD)/site $(BUILD)

asan: setup
	cmake -S . -B $(ASAN_BUILD) $(ASAN_FLAGS)
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	$(SAN_ENV) ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS)

tsan: setup
	cmake -S . -B $(TSAN_BUILD) $(SAN_FLAGS) -DCMAKE_CXX_FLAGS=-fsanitize=thread \
		-DCMAKE_EXE_LINKER_FLAGS=-fsanitize=thread
	tools/tsan.sh $(TSAN_BUILD) $(JOBS) $(TSAN_TESTS)

fuzz: setup
	cmake -S . -B $(FUZZ_BUILD) $(ASAN_FLAGS)
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_all
	tools/fuzz.sh $(FUZZ_BUILD) $(FUZZ_SECONDS) $(JOBS)

soak: setup
	cmake -S . -B $(ASAN_BUILD) $(ASAN_FLAGS)
	cmake --build $(ASAN_BUILD) -j $(JOBS) --target loglark test_stress
	tools/soak.sh $(ASAN_BUILD) $(SOAK_HOURS) $(SOAK_KILLS)
