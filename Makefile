# The two set-up commands of the README, and the developer targets.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: run test deps build bench fuzz package clean

deps:
	@scripts/deps.sh

$(BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

run: build
	@scripts/run.sh $(BUILD)/gondravi

test: build
	@scripts/test.sh $(BUILD)

clean:
	rm -rf $(BUILD) build-*

bench: deps
	@scripts/bench.sh

fuzz:
	@scripts/fuzz.sh

package: build
	@scripts/package.sh $(BUILD)
