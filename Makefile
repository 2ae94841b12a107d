# The two commands of the README: `make play` and `make test`.
PRESET ?= dev
ARGS ?=
JOBS ?= $(shell nproc)

.PHONY: play test build build-game deps configure bench asan clean format

deps:
	@bash scripts/deps.sh

configure: deps
	@cmake --preset $(PRESET) > /dev/null

build: configure
	@cmake --build --preset $(PRESET) -j $(JOBS)

# Only what `play` runs: the game, not the tests and benchmarks.
build-game: configure
	@cmake --build --preset $(PRESET) -j $(JOBS) --target kestrel

play: build-game
	./build/bin/kestrel $(ARGS)

test: build
	@ctest --preset $(PRESET) -j $(JOBS)

asan:
	@$(MAKE) test PRESET=asan

bench:
	@$(MAKE) build PRESET=release
	@for b in build/release/bench/*; do if [ -f "$$b" ] && [ -x "$$b" ]; then echo "== $$b"; "$$b"; fi; done

format:
	@clang-format -i $$(git ls-files '*.h' '*.cpp')

clean:
	rm -rf build
