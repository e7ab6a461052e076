# The two ways in: `make play` starts the game, `make test` runs every test.
BUILD ?= build
JOBS  ?= $(shell nproc)
# Until the start screen and the map exist, the game opens on level 1.
ARGS  ?= --level 1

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
