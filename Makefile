# The two set-up commands of the README, and the developer targets.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: run test deps build bench fuzz package clean windows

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

# The Windows program, cross-built with mingw-w64; the host build draws its pictures.
WINDOWS_BUILD ?= build-windows
WINDOWS_TARGET ?= gondravi
windows: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) --target gondravi_bmpmake -j $(JOBS)
	cmake -S . -B $(WINDOWS_BUILD) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake \
		-DCMAKE_BUILD_TYPE=Release -DGONDRAVI_HOST_BMPMAKE=$(abspath $(BUILD))/tools/bmpmake/gondravi_bmpmake
	cmake --build $(WINDOWS_BUILD) --target $(WINDOWS_TARGET) -j $(JOBS)
