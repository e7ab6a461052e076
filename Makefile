# The two ways in: `make play` starts the game, `make test` runs every test.
BUILD ?= build
SANITIZE_BUILD ?= build-sanitize
JOBS  ?= $(shell nproc)
# Start no new compile while the machine is already this loaded (several builds at once).
LOAD  ?= $(JOBS)
# `make play ARGS="--level 5"` opens a level directly.
ARGS  ?=

.PHONY: play test build configure setup bench sanitize clean levels states

setup:
	@scripts/setup

configure: setup
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS) -- -l $(LOAD)

play: build
	$(BUILD)/app/bubble $(ARGS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# Every level played by the level player with SEEDS seeds: the table $(BUILD)/levels.md (and one
# line a play in levels.csv) and the curve $(BUILD)/levels.svg (levels.png too where ImageMagick is).
# A level that throws or gets stuck fails the run (after the table is written).
SEEDS ?= 8
levels: build
	@status=0; $(BUILD)/tools/level_play --seeds $(SEEDS) --jobs $(JOBS) --out $(BUILD) >/dev/null || status=$$?; \
	if command -v convert >/dev/null; then \
	  convert $$(fc-match -f '-font %{file}' sans 2>/dev/null) mvg:$(BUILD)/levels.mvg $(BUILD)/levels.png && \
	  echo "wrote $(BUILD)/levels.png"; fi; \
	echo "wrote $(BUILD)/levels.md, $(BUILD)/levels.csv and $(BUILD)/levels.svg"; exit $$status

# Every benchmark; any that fails stops the run. CI passes a short BENCH_ARGS="--benchmark_min_time=0.01".
BENCH_ARGS ?=
bench: build
	@set -e; for b in $(BUILD)/bench/bench_*; do echo "== $$b"; $$b $(BENCH_ARGS); done

# The states of the scripted runs of a few levels (tools/compare_states.py), from OLD and from this
# build: `make states OLD=/path/to/old/bubble` (or a folder of states saved with --save). Without
# OLD this build runs twice, which must give the same states.
OLD ?= $(BUILD)/app/bubble
states: build
	python3 tools/compare_states.py $(OLD) $(BUILD)/app/bubble

# The whole suite under AddressSanitizer and UndefinedBehaviorSanitizer, in its own build folder
# (the picture tests take slower leak stacks: see tests/CMakeLists.txt).
sanitize: setup
	@cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUBBLE_SANITIZE=ON >/dev/null
	@cmake --build $(SANITIZE_BUILD) -j $(JOBS) -- -l $(LOAD)
	cd $(SANITIZE_BUILD) && ASAN_OPTIONS=detect_leaks=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan.supp:print_suppressions=0 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --output-on-failure -j $(JOBS)

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD)
