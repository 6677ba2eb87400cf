# satwatch: build, run and test. Every target installs what the build needs first.
BUILD      ?= build
TEST_BUILD ?= build-test
JOBS       ?= $(shell nproc 2>/dev/null || echo 2)
DEMO_TIME  ?= 2018-01-21T18:00:00Z

# Debian packages the build, the tests and the demo need.
PACKAGES = cmake g++ make pkg-config libncurses-dev libgtest-dev libgmock-dev \
           libbenchmark-dev tmux libhamlib-utils libpng-dev libchafa-dev libsdl2-dev

.PHONY: all deps build run test bench clean format

all: build

deps:
	@tools/install-deps.sh $(PACKAGES)

build: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSATWATCH_SANITIZE=OFF -DSATWATCH_BENCH=ON >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	cd data/demo && ../../$(BUILD)/satwatch --time $(DEMO_TIME)

test: deps
	@cmake -S . -B $(TEST_BUILD) -DCMAKE_BUILD_TYPE=Debug -DSATWATCH_SANITIZE=ON -DSATWATCH_BENCH=OFF >/dev/null
	@cmake --build $(TEST_BUILD) -j $(JOBS)
	cd $(TEST_BUILD) && ctest --output-on-failure -j $(JOBS)

bench: build
	@for b in $(BUILD)/bench/bench_*; do echo "== $$b"; $$b; done

format:
	@clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf $(BUILD) $(TEST_BUILD)
