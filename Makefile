# The two commands of the README: `make play` and `make test`.
PRESET ?= dev
ARGS ?=
JOBS ?= $(shell nproc)

.PHONY: play test build build-game deps configure bench bench-peer asan fuzz clean format
FUZZ_SECONDS ?= 60

deps:
	@bash scripts/deps.sh

configure: deps
	@cmake --preset $(PRESET) > /dev/null

build: configure
	@cmake --build --preset $(PRESET) -j $(JOBS)

# Only what `play` runs: the game, not the tests and benchmarks.
build-game: configure
	@cmake --build --preset $(PRESET) -j $(JOBS) --target kestrel

# The content check builds every shipped map's navigation mesh into the data folder's cache
# first, so no match builds one.
play: build-game
	@./build/bin/kestrel --check-content $(ARGS) > /dev/null || true
	./build/bin/kestrel $(ARGS)

test: build
	@ctest --preset $(PRESET) -j $(JOBS)

asan:
	@$(MAKE) test PRESET=asan

# The content readers on mutants of every shipped file, for FUZZ_SECONDS per target.
fuzz:
	@bash scripts/deps.sh fuzz
	@cmake --preset fuzz > /dev/null
	@cmake --build --preset fuzz -j $(JOBS)
	@bash scripts/fuzz.sh $(FUZZ_SECONDS)

bench:
	@$(MAKE) build PRESET=release
	@for b in build/release/bench/*; do if [ -f "$$b" ] && [ -x "$$b" ]; then echo "== $$b"; "$$b"; fi; done

# The relay load against kestrel-server and against Colyseus (npm, into bench/rooms/colyseus),
# back to back on this machine: PEER_ARGS passes options (e.g. --players 200,500 --seconds 5).
PEER_ARGS ?=
bench-peer:
	@bash scripts/deps.sh bench-peer
	@cmake --preset release > /dev/null
	@cmake --build --preset release -j $(JOBS) --target kestrel-server room_load
	@cd bench/rooms/colyseus && npm ci --no-audit --no-fund --loglevel=error
	node bench/rooms/colyseus/side_by_side.js --kestrel-server build/release/bin/kestrel-server --room-load build/release/bench/room_load $(PEER_ARGS)

format:
	@clang-format -i $$(git ls-files '*.h' '*.cpp')

clean:
	rm -rf build
