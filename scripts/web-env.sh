# Sourced by the web scripts: emcc with what Debian's emscripten needs to run.
# emcc at -O1 and above runs its JavaScript optimiser, which needs Debian's node-acorn.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
