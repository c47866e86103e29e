# Instruction set of the build. Velto is built on the machine that runs it (make run), so it may
# use what that machine's processor offers: where it runs the x86-64-v3 level (AVX2, FMA, BMI2,
# as every x86 processor of the last ten years does), the painting loops are compiled for it and
# run about a tenth faster. Switch it off (-DVELTO_X86_64_V3=OFF) for a program that is to run on
# older processors too.
#
# Products are never fused with additions into one rounding (FMA): every drawing, export and
# file gives the same numbers bit for bit whichever instruction set the build uses.
add_compile_options(-ffp-contract=off)

option(VELTO_X86_64_V3 "Compile for x86-64-v3 when the build machine runs it" ON)

if(VELTO_X86_64_V3 AND CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64)$")
  include(CheckCXXSourceRuns)
  set(CMAKE_REQUIRED_FLAGS -march=x86-64-v3)
  # Runs only where the compiler takes the flag and the processor has the level's features
  # (those the compiler may use beyond SSE4.2: clang cannot name the level itself).
  check_cxx_source_runs([[
    int main() {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx") && __builtin_cpu_supports("avx2") &&
               __builtin_cpu_supports("fma") && __builtin_cpu_supports("bmi") &&
               __builtin_cpu_supports("bmi2") && __builtin_cpu_supports("popcnt") ? 0 : 1;
    }]] VELTO_HOST_RUNS_X86_64_V3)
  unset(CMAKE_REQUIRED_FLAGS)
  if(VELTO_HOST_RUNS_X86_64_V3)
    add_compile_options(-march=x86-64-v3)
  endif()
endif()
