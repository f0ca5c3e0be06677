# The two set-up commands: `make play` opens the game, `make test` runs every test.
# Both install what is missing first.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: play test bench gallery screenshots animation soak deps build clean web serve-web web-test web-deps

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

# The README's animation of a whole round (docs/screens/round.webp); needs the webp tools.
animation: build
	@./scripts/install-deps animation
	@scripts/animation/make-animation $(BUILD)

soak: build
	@tests/e2e/SoakRun 500

clean:
	rm -rf $(BUILD) $(WEB_BUILD)

# The browser page. It packs the native build's pictures and sounds (made smaller first), so it
# needs the native resources; WEB_RESOURCES points elsewhere to skip building them.
WEB_BUILD ?= build-web
WEB_RESOURCES ?= $(BUILD)/resources
WEB_PORT ?= 8080
export NODE_PATH := /usr/share/nodejs

web-deps:
	@./scripts/install-deps web

$(WEB_RESOURCES)/resources.txt:
	@$(MAKE) --no-print-directory build
	@cmake --build $(BUILD) -j$(JOBS) --target resources

web: web-deps $(WEB_RESOURCES)/resources.txt
	@JOBS=$(JOBS) scripts/web-pack $(WEB_RESOURCES) $(WEB_BUILD)/pack
	@emcmake cmake -S . -B $(WEB_BUILD) -DCMAKE_BUILD_TYPE=Release -DSTYLEDUEL_BENCH=OFF \
	  -DSTYLEDUEL_RESOURCES_FROM=$(abspath $(WEB_RESOURCES)) -DSTYLEDUEL_WEB_PACK=$(abspath $(WEB_BUILD))/pack >/dev/null
	@cmake --build $(WEB_BUILD) -j$(JOBS) --target styleduel
	@echo "web: the page is in $(WEB_BUILD)/dist/"

serve-web: web
	@echo "Style Duel: http://127.0.0.1:$(WEB_PORT)/"
	@cd $(WEB_BUILD)/dist && python3 -m http.server $(WEB_PORT) --bind 127.0.0.1

# Plays every screen script in headless Chromium against the native screenshots, checks the
# saved data across a reload, reports the page's budgets, and runs the engine's tests under Node.
web-test: web
	@cmake --build $(BUILD) -j$(JOBS) --target styleduel
	@cmake --build $(WEB_BUILD) -j$(JOBS) --target engine_tests
	@node --test tests/web/Png.test.mjs >/dev/null && echo "ok   the screenshot tolerance" || { echo "FAIL the screenshot tolerance"; exit 1; }
	@node tests/web/run.mjs --dist $(WEB_BUILD)/dist --native $(BUILD) --engine-tests $(WEB_BUILD)/engine_tests.js
