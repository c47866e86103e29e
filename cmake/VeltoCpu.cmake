# How the compiler may treat arithmetic, and which instruction set the build uses.
#
# Every drawing, export and file gives the same numbers bit for bit whichever processor level the
# build targets: products are never fused with additions into one rounding (FMA), and GCC's
# vectoriser of straight-line code is left out. GCC 12 pairs the x and y of neighbouring points
# there and rounds some of them differently from the arithmetic as written (three in four
# line-end corners moved by a unit in the last place).
add_compile_options(-ffp-contract=off)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options(-fno-tree-slp-vectorize)
endif()

# Velto is built on the machine that runs it (make run), so its loops over pixels may use what
# that machine's processor offers: where it runs the x86-64-v3 level (AVX2, BMI2, as every x86
# processor of the last ten years does), the sources below are compiled for it
# (VELTO_HOST_LEVEL_OPTIONS) and the antialiased paint runs about a tenth faster. Only those:
# wide strokes, fills and hatches, each entered once per figure and long in its loops. Code that
# goes back and forth between small functions of both kinds (view transforms, pen checks, Qt's
# own functions, one-pixel lines of a few pixels each) ran slower at that level on the machines
# measured: the aliased paint by 5 to 10 %. Switch it off (-DVELTO_X86_64_V3=OFF) for a program
# that is to run on older processors too.
set(VELTO_PIXEL_LOOP_SOURCES
    direct_fill.cpp direct_hatch.cpp direct_rect.cpp mitre_stroke.cpp stroke_coverage.cpp)
set(VELTO_HOST_LEVEL_OPTIONS)
option(VELTO_X86_64_V3 "Compile for x86-64-v3 when the build machine runs it" ON)

if(VELTO_X86_64_V3 AND CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64)$")
  include(CheckCXXSourceRuns)
  set(CMAKE_REQUIRED_FLAGS -march=x86-64-v3)
  # Runs only where the compiler takes the flag and the processor has the level's features
  # that the build uses (clang cannot name the level itself).
  check_cxx_source_runs([[
    int main() {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx") && __builtin_cpu_supports("avx2") &&
               __builtin_cpu_supports("bmi") && __builtin_cpu_supports("bmi2") &&
               __builtin_cpu_supports("popcnt") ? 0 : 1;
    }]] VELTO_HOST_RUNS_X86_64_V3)
  unset(CMAKE_REQUIRED_FLAGS)
  if(VELTO_HOST_RUNS_X86_64_V3)
    # Without FMA: the level's fused instructions would round differently (see above).
    set(VELTO_HOST_LEVEL_OPTIONS -march=x86-64-v3 -mno-fma)
  endif()
endif()
