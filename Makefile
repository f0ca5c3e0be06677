# The two set-up commands: `make play` opens the game, `make test` runs every test.
# Both install what is missing first.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: play test bench gallery screenshots soak deps build clean

deps:
	@./scripts/install-deps

build: deps
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD) -j$(JOBS)

play: build
	./$(BUILD)/styleduel

test: build
	cd $(BUILD) && ctest --output-on-failure -j$(JOBS)

bench: build
	@for b in $(BUILD)/bench/bench_*; do \
	  echo "== $$b"; $$b --benchmark_repetitions=5 --benchmark_report_aggregates_only=true || exit 1; \
	done
	@bench/bench_whole_process --build $(BUILD)

gallery: build
	@cmake --build $(BUILD) --target gallery

screenshots: build
	@scripts/screens/take-all $(BUILD)

soak: build
	@tests/e2e/SoakRun 500

clean:
	rm -rf $(BUILD)
