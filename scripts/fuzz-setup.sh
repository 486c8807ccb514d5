# Sourced by scripts/fuzz.sh and fuzz/long-run.sh after they take SECONDS off their arguments:
# the targets asked for (all four by default) and their binaries, built with clang (address +
# undefined sanitizers), and the sanitizers' runtime options. JOBS sets the build's parallelism.
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(script particles settings picture)
declare -A binary=([script]=fuzz_input_script [particles]=fuzz_particle_config
                   [settings]=fuzz_settings [picture]=fuzz_picture)
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DYOLKFIELD_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz -j "${YOLKFIELD_JOBS:-$(nproc)}" --target fuzzers >/dev/null
export ASAN_OPTIONS="detect_leaks=1" UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
