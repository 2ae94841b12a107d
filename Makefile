# The two commands of the README: `make play` and `make test`.
PRESET ?= dev
ARGS ?=
JOBS ?= $(shell nproc)

.PHONY: play test build deps configure bench asan clean format

deps:
	@bash scripts/deps.sh

configure: deps
	@cmake --preset $(PRESET) > /dev/null

build: configure
	@cmake --build --preset $(PRESET) -j $(JOBS)

play: build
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
