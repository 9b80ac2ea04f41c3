# Two entry points: `make play` builds and starts the game, `make test` builds and runs every test.
BUILD_DIR ?= build
SITEWORK_WERROR ?= OFF
JOBS ?= $(shell nproc)

.PHONY: deps configure build play test bench clean

deps:
	@bash scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSITEWORK_WERROR=$(SITEWORK_WERROR) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

play: build
	./$(BUILD_DIR)/app/sitework

test: build
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

bench: build
	cmake --build $(BUILD_DIR) --target benchmarks -j $(JOBS)
	./$(BUILD_DIR)/bench/engine_bench

clean:
	rm -rf $(BUILD_DIR)
