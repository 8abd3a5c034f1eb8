#!/bin/sh
# Builds the web page (the room and the clown on the demo shelf) with
# emscripten into BUILD/page (default: build-web/page).
# Serve it with: python3 -m http.server --bind 127.0.0.1 --directory BUILD/page 8000
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-build-web}
mkdir -p "$build"
build=$(cd "$build" && pwd)
font=${CONSOLE_FONT:-/usr/share/consolefonts/Lat15-VGA16.psf.gz}

for tool in emcmake em++ c++ python3; do
    command -v "$tool" >/dev/null || { echo "web/build.sh: $tool not found: install emscripten (see debian-packages.txt)" >&2; exit 1; }
done
# Debian's emscripten finds its node modules there when node is not Debian's.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
# Debian's emscripten ships its system libraries built, in a cache it never
# writes to (FROZEN_CACHE): a first build on a fresh machine builds nothing
# there, and needs no write access to it.

# The console font as the native build makes it, with the host's compiler.
mkdir -p "$build/generated"
if ! [ -s "$build/generated/font_glyphs.inc" ] || [ "$font" -nt "$build/generated/font_glyphs.inc" ] ||
   [ "$here/../platform/fontgen/fontgen.cpp" -nt "$build/generated/font_glyphs.inc" ]; then
    c++ -std=c++17 -O2 -o "$build/fontgen" "$here/../platform/fontgen/fontgen.cpp"
    gzip -dc "$font" | "$build/fontgen" > "$build/generated/font_glyphs.inc.new"
    mv "$build/generated/font_glyphs.inc.new" "$build/generated/font_glyphs.inc"
fi

# The room's contract with the page, as JavaScript: written again only when
# it changed, so that room.js is linked again only then.
c++ -std=c++17 -O1 -I"$here/.." -o "$build/room_contract_js" "$here/room_contract_js.cpp"
"$build/room_contract_js" > "$build/generated/room_contract.js.new"
if cmp -s "$build/generated/room_contract.js.new" "$build/generated/room_contract.js"; then
    rm "$build/generated/room_contract.js.new"
else
    mv "$build/generated/room_contract.js.new" "$build/generated/room_contract.js"
fi

# The writer of the page's shelf.js, from the code qfsetup writes a
# parent's page with; built again when one of its sources changed.
shelf_js_sources="web/shelf_js.cpp shelf/page_shelf.cpp shelf/shelf_list.cpp shelf/list_file.cpp shelf/text_file.cpp
    shelf/file_names.cpp platform/dos_path.cpp"
stale=
for source in $shelf_js_sources; do
    [ "$here/../$source" -nt "$build/generated/shelf_js" ] && stale=yes
done
for header in "$here"/../shelf/*.h "$here"/../platform/dos_path.h; do
    [ "$header" -nt "$build/generated/shelf_js" ] && stale=yes
done
if [ -n "$stale" ] || ! [ -x "$build/generated/shelf_js" ]; then
    # shellcheck disable=SC2086
    (cd "$here/.." && c++ -std=c++17 -O1 -I. -o "$build/generated/shelf_js.new" $shelf_js_sources)
    mv "$build/generated/shelf_js.new" "$build/generated/shelf_js"
fi

if ! [ -f "$build/emscripten/CMakeCache.txt" ]; then
    generator=
    command -v ninja >/dev/null && generator="-G Ninja"
    # shellcheck disable=SC2086
    emcmake cmake -S "$here" -B "$build/emscripten" $generator -DFONT_GLYPHS_DIR="$build/generated" >/dev/null
fi
cmake --build "$build/emscripten"
cmake -E copy_directory "$build/emscripten/page" "$build/page"
echo "web/build.sh: the page is in $build/page"
