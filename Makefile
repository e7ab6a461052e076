# The two ways in: `make play` starts the game, `make test` runs every test.
BUILD ?= build
JOBS  ?= $(shell nproc)
# `make play ARGS="--level 5"` opens a level directly.
ARGS  ?=

.PHONY: play test build configure setup bench clean

setup:
	@scripts/setup

configure: setup
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

play: build
	$(BUILD)/app/bubble $(ARGS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: build
	@for b in $(BUILD)/bench/bench_*; do $$b; done

clean:
	rm -rf $(BUILD)
