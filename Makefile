# Velto: one entry point for set-up, build, run, test, benchmarks and fuzzing.
BUILD      ?= build
BUILD_TYPE ?= RelWithDebInfo
JOBS       ?= 2
ARGS       ?=
PREFIX     ?= /usr/local

CCACHE := $(shell command -v ccache 2>/dev/null)
CMAKE_FLAGS := -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DCMAKE_EXPORT_COMPILE_COMMANDS=ON
ifneq ($(CCACHE),)
CMAKE_FLAGS += -DCMAKE_CXX_COMPILER_LAUNCHER=$(CCACHE) -DCMAKE_C_COMPILER_LAUNCHER=$(CCACHE)
export CCACHE_BASEDIR := $(CURDIR)
export CCACHE_SLOPPINESS := pch_defines,time_macros,include_file_mtime,include_file_ctime
endif

.PHONY: all deps configure build run test bench fuzz tsan asan clean install uninstall

all: build

deps:
	@scripts/deps.sh

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)

configure: $(BUILD)/build.ninja

build: deps configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/velto $(ARGS)

test: build
	@settings=$$(mktemp -d) && \
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen VELTO_SETTINGS_DIR=$$settings \
	  ctest --output-on-failure -j $(JOBS); status=$$?; rm -rf "$$settings"; exit $$status

# Installs into PREFIX (default /usr/local); DESTDIR=/some/root installs under that folder
# instead, as packages are built. `make uninstall` removes what the last install wrote.
install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

uninstall:
	DESTDIR="$(DESTDIR)" cmake -DMANIFEST=$(BUILD)/install_manifest.txt -P cmake/VeltoUninstall.cmake

bench: deps
	cmake -S . -B $(BUILD)-bench $(CMAKE_FLAGS) -DCMAKE_BUILD_TYPE=Release -DVELTO_BENCH=ON
	cmake --build $(BUILD)-bench -j $(JOBS) --target velto_benchmarks
	@for b in $(BUILD)-bench/bench/bench_*; do if [ -f "$$b" ] && [ -x "$$b" ]; then QT_QPA_PLATFORM=offscreen "$$b" || exit 1; fi; done

# Runs the tests that paint on several threads (pages are painted in bands) with ThreadSanitizer;
# the first race stops the run. tests/tsan.supp says why accesses from inside Qt are left out.
TSAN_TESTS ?= render output editor
tsan: deps
	cmake -S . -B $(BUILD)-tsan $(CMAKE_FLAGS) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_CXX_FLAGS=-fsanitize=thread -DCMAKE_EXE_LINKER_FLAGS=-fsanitize=thread
	cmake --build $(BUILD)-tsan -j $(JOBS) $(addprefix --target test_,$(TSAN_TESTS))
	@settings=$$(mktemp -d) && status=0 && \
	for t in $(TSAN_TESTS); do \
	  QT_QPA_PLATFORM=offscreen VELTO_SETTINGS_DIR=$$settings \
	  TSAN_OPTIONS="halt_on_error=1 suppressions=$(CURDIR)/tests/tsan.supp" \
	  $(BUILD)-tsan/tests/test_$$t || { status=1; break; }; done; rm -rf "$$settings"; exit $$status

# Builds and runs every test with AddressSanitizer and UndefinedBehaviorSanitizer: the first
# fault stops its test program. Leaks inside Qt's and fontconfig's own start-up are left out
# (fuzz/lsan.supp).
asan: deps
	cmake -S . -B $(BUILD)-asan $(CMAKE_FLAGS) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  "-DCMAKE_CXX_FLAGS=-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer" \
	  "-DCMAKE_EXE_LINKER_FLAGS=-fsanitize=address,undefined"
	cmake --build $(BUILD)-asan -j $(JOBS)
	@settings=$$(mktemp -d) && \
	cd $(BUILD)-asan && QT_QPA_PLATFORM=offscreen VELTO_SETTINGS_DIR=$$settings \
	  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/fuzz/lsan.supp \
	  ctest --output-on-failure -j $(JOBS); status=$$?; rm -rf "$$settings"; exit $$status

# Fuzzes the file readers (FUZZ_TARGET=render: the drawing of what they read) with clang's
# libFuzzer (AddressSanitizer and UndefinedBehaviorSanitizer) for FUZZ_SECONDS, starting from
# tests/data/fuzz-corpus. New inputs collect in $(BUILD)-fuzz/corpus, crashing inputs are saved
# in $(BUILD)-fuzz/ (crash-*, timeout-*, leak-*). VELTO_FUZZ_STRICT=1 in the environment also
# checks that drawings keep their dump through writing and reading.
FUZZ_SECONDS ?= 60
FUZZ_TARGET ?= reader
fuzz:
	@VELTO_FUZZ=1 scripts/deps.sh
	cmake -S . -B $(BUILD)-fuzz $(CMAKE_FLAGS) -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
	  -DVELTO_FUZZ=ON -DVELTO_TESTS=OFF
	cmake --build $(BUILD)-fuzz -j $(JOBS) --target velto_$(FUZZ_TARGET)_fuzz
	@mkdir -p $(BUILD)-fuzz/corpus
	QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/fuzz/lsan.supp \
	  $(BUILD)-fuzz/fuzz/velto_$(FUZZ_TARGET)_fuzz -max_total_time=$(FUZZ_SECONDS) -timeout=20 -rss_limit_mb=3072 \
	  -artifact_prefix=$(BUILD)-fuzz/ $(BUILD)-fuzz/corpus tests/data/fuzz-corpus

clean:
	rm -rf $(BUILD) $(BUILD)-bench $(BUILD)-fuzz $(BUILD)-tsan $(BUILD)-asan
