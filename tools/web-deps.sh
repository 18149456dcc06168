#!/usr/bin/env bash
# Builds the libraries the browser build links (SDL2, SDL2_mixer, FreeType, HarfBuzz, SQLite)
# with emscripten from Debian's source packages, into OUT/prefix:
#
#   tools/web-deps.sh OUT [JOBS]
#
# The sources come through a sources list of our own (the machine's mirror, its apt
# configuration left alone), checked by apt against the archive's signed index. What this script
# builds depends only on this script and the compiler, so the result is kept in
# ~/.cache/loglark (LOGLARK_CACHE) under a key of both: a second checkout, or CI on the same
# machine, copies it instead of building it again; a new machine builds it once.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
out=$(mkdir -p "$1" && cd "$1" && pwd)
jobs=${2:-4}
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

# Every library is built with threads on (the game's workers run as web workers): objects
# without shared memory cannot be linked into a threaded program.
threads_flags="-pthread"

key=$( (cat "$0"; emcc --version 2>/dev/null | head -1) | sha256sum | cut -c1-16)
cache_root=${LOGLARK_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/loglark}
cache="$cache_root/web-deps-$key"
prefix="$out/prefix"

if [ -f "$out/.built" ] && [ "$(cat "$out/.built")" = "$key" ]; then exit 0; fi
if [ -f "$cache/.built" ]; then
    echo "web deps: taken from $cache"
    rm -rf "$prefix"
    cp -a "$cache/prefix" "$prefix"
    echo "$key" > "$out/.built"
    exit 0
fi

echo "web deps: building SDL2, SDL2_mixer, FreeType, HarfBuzz and SQLite from Debian's sources (a few minutes, once)"
t0=$SECONDS

# --- sources -------------------------------------------------------------------------------
# A one-line deb-src entry for each suite of the machine's own Debian sources (deb822 files).
apt_dir="$out/apt"
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
list="$apt_dir/sources.list"
: > "$list"
shopt -s nullglob
for f in /etc/apt/sources.list.d/*.sources; do
    awk -v out="$list" '
        function flush() {
            if (uris != "" && suites != "" && types ~ /deb/) {
                n = split(uris, u, " "); m = split(suites, s, " ")
                for (i = 1; i <= n; i++) for (j = 1; j <= m; j++) {
                    line = "deb-src"
                    if (key != "") line = line " [signed-by=" key "]"
                    print line " " u[i] " " s[j] " " comps >> out
                }
            }
            types = uris = suites = comps = key = ""
        }
        /^[ \t]*#/ { next }
        /^[ \t]*$/ { flush(); next }
        { k = $1; sub(/:$/, "", k); $1 = ""; sub(/^ /, ""); v = $0 }
        k == "Types" { types = v } k == "URIs" { uris = v } k == "Suites" { suites = v }
        k == "Components" { comps = v } k == "Signed-By" { key = v }
        END { flush() }' "$f"
done
# The one-line format too, for machines set up the older way.
for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] && sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$f" >> "$list"
done
if [ ! -s "$list" ]; then
    echo "web deps: no Debian mirror found in /etc/apt/sources.list.d or /etc/apt/sources.list" >&2
    exit 1
fi
apt_opts=(-o "Dir::Etc::sourcelist=$list" -o "Dir::Etc::sourceparts=-"
          -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache"
          -o "Debug::NoLocking=1" -o "APT::Sandbox::User=root" -q)
apt-get "${apt_opts[@]}" update >/dev/null
src="$out/src"
rm -rf "$src"
mkdir -p "$src"
(cd "$src" && apt-get "${apt_opts[@]}" source libsdl2 libsdl2-mixer freetype harfbuzz sqlite3 >/dev/null)
srcdir() {  # the unpacked folder of source package $1
    local d
    for d in "$src/$1"-*/; do [ -d "$d" ] && { echo "${d%/}"; return; }; done
    echo "web deps: the source of $1 was not unpacked" >&2
    exit 1
}

# --- builds --------------------------------------------------------------------------------
rm -rf "$prefix" "$out/build"
mkdir -p "$prefix/include" "$prefix/lib" "$out/build"
common=(-G Ninja -DCMAKE_BUILD_TYPE=Release "-DCMAKE_INSTALL_PREFIX=$prefix"
        "-DCMAKE_C_FLAGS=-O2 $threads_flags" "-DCMAKE_CXX_FLAGS=-O2 $threads_flags"
        "-DCMAKE_PREFIX_PATH=$prefix" "-DCMAKE_FIND_ROOT_PATH=$prefix")
build() {  # name source-folder cmake-options... : configure, build and install one library
    local name=$1 dir=$2
    shift 2
    echo "web deps: $name ($(basename "$dir"), at $((SECONDS - t0)) s)"
    emcmake cmake -S "$dir" -B "$out/build/$name" "${common[@]}" "$@" > "$out/build/$name.log" 2>&1 \
        || { tail -30 "$out/build/$name.log" >&2; exit 1; }
    cmake --build "$out/build/$name" -j "$jobs" >> "$out/build/$name.log" 2>&1 \
        || { tail -30 "$out/build/$name.log" >&2; exit 1; }
    cmake --install "$out/build/$name" >> "$out/build/$name.log" 2>&1 \
        || { tail -30 "$out/build/$name.log" >&2; exit 1; }
}

build sdl2 "$(srcdir libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=ON
build sdl2-mixer "$(srcdir libsdl2-mixer)" -DBUILD_SHARED_LIBS=OFF -DSDL2MIXER_SAMPLES=OFF \
    -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF \
    -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON \
    "-DSDL2_INCLUDE_DIR=$prefix/include/SDL2" "-DSDL2_LIBRARY=$prefix/lib/libSDL2.a"
build freetype "$(srcdir freetype)" -DBUILD_SHARED_LIBS=OFF -DFT_DISABLE_ZLIB=ON \
    -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
build harfbuzz "$(srcdir harfbuzz)" -DBUILD_SHARED_LIBS=OFF -DHB_HAVE_FREETYPE=OFF \
    -DHB_BUILD_SUBSET=OFF -DHB_BUILD_UTILS=OFF -DHB_HAVE_GLIB=OFF -DHB_HAVE_ICU=OFF

# SQLite: the host makes the amalgamation (tclsh), emscripten compiles it.
echo "web deps: sqlite ($(basename "$(srcdir sqlite3)"), at $((SECONDS - t0)) s)"
sq="$out/build/sqlite"
mkdir -p "$sq"
(cd "$sq" && "$(srcdir sqlite3)/configure" --disable-tcl > configure.log 2>&1 && make sqlite3.c > make.log 2>&1) \
    || { tail -30 "$sq"/*.log >&2; exit 1; }
# Threads stay serialised inside SQLite (the store is used from the game's thread); no
# extensions are loaded in a page.
emcc -O2 $threads_flags -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_THREADSAFE=1 -DSQLITE_DQS=0 \
    -c "$sq/sqlite3.c" -o "$sq/sqlite3.o"
emar rcs "$prefix/lib/libsqlite3.a" "$sq/sqlite3.o"
cp "$sq/sqlite3.h" "$prefix/include/"

# Header-only libraries from the machine's own Debian packages (libglm-dev, libstb-dev).
mkdir -p "$prefix/include"
ln -sfn /usr/include/glm "$prefix/include/glm"
ln -sfn /usr/include/stb "$prefix/include/stb"

echo "$key" > "$out/.built"
echo "web deps: built in $((SECONDS - t0)) s"
if mkdir -p "$cache" 2>/dev/null; then
    rm -rf "$cache.tmp"
    mkdir -p "$cache.tmp"
    cp -a "$prefix" "$cache.tmp/prefix"
    echo "$key" > "$cache.tmp/.built"
    rm -rf "$cache"
    mv "$cache.tmp" "$cache"
fi
