# satwatch: build, run and test. Every target installs what the build needs first.
BUILD      ?= build
TEST_BUILD ?= build-test
FUZZ_BUILD ?= build-fuzz
TSAN_BUILD ?= build-tsan
# Seconds each fuzz target runs in `make fuzz`, and in the short run of `make test`.
SECONDS    ?= 60
FUZZ_TEST_SECONDS ?= 3
# A further folder of sample data files the fuzzers are seeded from, if present.
SHARED_DATA ?= ../shared/data
JOBS       ?= $(shell nproc 2>/dev/null || echo 2)
DEMO_TIME  ?= 2018-01-21T18:00:00Z
# Where `make install` puts the program; DESTDIR stages it under another root.
PREFIX     ?= /usr/local
DESTDIR    ?=
# The folder the Debian package is built in (installed under /usr).
DEB_BUILD  ?= build-deb

# Debian packages the build, the tests and the demo need.
PACKAGES = cmake g++ make pkg-config libncurses-dev libgtest-dev libgmock-dev \
           libbenchmark-dev tmux libhamlib-utils libpng-dev libchafa-dev libsdl2-dev \
           python3-sgp4 clang libclang-rt-14-dev xvfb x11-utils ccache \
           groff-base gzip dpkg-dev lintian zsh fish

.PHONY: all deps build run test tsan bench fuzz fuzz-build soak clean format install uninstall deb

all: build

deps:
	@tools/install-deps.sh $(PACKAGES)

build: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSATWATCH_SANITIZE=OFF -DSATWATCH_BENCH=ON \
	  -DCMAKE_INSTALL_PREFIX=$(PREFIX) >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

# The binary, the demo and template data, the manual pages, the completions
# and the README under PREFIX (staged under DESTDIR when it is set).
install: build
	DESTDIR=$(DESTDIR) cmake --install $(BUILD)

# Removes what the last `make install` wrote (its install manifest).
uninstall:
	DESTDIR=$(DESTDIR) cmake --build $(BUILD) --target uninstall

# The Debian package, in $(DEB_BUILD): satwatch_<version>_<arch>.deb.
deb: deps
	@cmake -S . -B $(DEB_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSATWATCH_SANITIZE=OFF \
	  -DSATWATCH_TESTS=OFF -DSATWATCH_BENCH=OFF -DCMAKE_INSTALL_PREFIX=/usr >/dev/null
	@cmake --build $(DEB_BUILD) -j $(JOBS)
	cd $(DEB_BUILD) && cpack -G DEB

run: build
	cd data/demo && ../../$(BUILD)/satwatch --time $(DEMO_TIME)

# Every test runs once: a failure fails the run, nothing is tried again.
# Each test has a time limit (tests/CMakeLists.txt), so a hang fails in
# minutes. Then the tests that start threads under ThreadSanitizer, and a
# short fuzz run.
test: deps
	@cmake -S . -B $(TEST_BUILD) -DCMAKE_BUILD_TYPE=Debug -DSATWATCH_SANITIZE=ON -DSATWATCH_BENCH=OFF >/dev/null
	@cmake --build $(TEST_BUILD) -j $(JOBS)
	cd $(TEST_BUILD) && ctest --output-on-failure -j $(JOBS)
	@$(MAKE) --no-print-directory tsan
	@$(MAKE) --no-print-directory fuzz SECONDS=$(FUZZ_TEST_SECONDS)

# The tests that start threads (the CTest label tsan: the picture worker, the
# presenter in every display, the window, the symbols renderer, the real
# program's map with the pointer moving over pictures being converted, the
# station engine), built with clang and ThreadSanitizer in a folder of their
# own. A data race fails the test that ran into it; a run that selects no test
# fails too.
tsan: deps
	@cmake -S . -B $(TSAN_BUILD) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
	  -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" -DSATWATCH_TSAN=ON -DSATWATCH_BENCH=OFF >/dev/null
	@cmake --build $(TSAN_BUILD) -j $(JOBS) --target satwatch test_platform test_e2e test_station
	cd $(TSAN_BUILD) && ctest --output-on-failure -j $(JOBS) -L tsan --no-tests=error

# The fuzz targets are built with clang (libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) in a build folder of their own.
fuzz-build: deps
	@cmake -S . -B $(FUZZ_BUILD) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g" -DSATWATCH_FUZZ=ON -DSATWATCH_TESTS=OFF \
	  -DSATWATCH_BENCH=OFF -DSATWATCH_SHARED_DATA="$(abspath $(SHARED_DATA))" >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_all

fuzz: fuzz-build
	@fuzz/run_fuzzers.sh $(FUZZ_BUILD) $(SECONDS)

# The long runs at full length: under the sanitizers (the leak checker judges
# the end of the run), then in the normal build (resident memory stays flat).
soak: deps
	@cmake -S . -B $(TEST_BUILD) -DCMAKE_BUILD_TYPE=Debug -DSATWATCH_SANITIZE=ON -DSATWATCH_BENCH=OFF >/dev/null
	@cmake --build $(TEST_BUILD) -j $(JOBS) --target test_soak
	SATWATCH_SOAK=full $(TEST_BUILD)/tests/test_soak
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSATWATCH_SANITIZE=OFF -DSATWATCH_BENCH=ON >/dev/null
	@cmake --build $(BUILD) -j $(JOBS) --target test_soak
	SATWATCH_SOAK=full $(BUILD)/tests/test_soak

bench: build
	@for b in $(BUILD)/bench/bench_*; do echo "== $$b"; $$b; done

format:
	@clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf $(BUILD) $(TEST_BUILD) $(FUZZ_BUILD) $(TSAN_BUILD) $(DEB_BUILD)
