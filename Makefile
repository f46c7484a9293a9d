# The two set-up commands of the README, and the developer targets.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: run test deps build game bench fuzz package windows windows-package web web-run clean

# Without a desktop there is nothing to start, so say so before installing or
# building anything (make's own stop line would only repeat it).
ifneq ($(filter run,$(MAKECMDGOALS)),)
ifeq ($(DISPLAY)$(WAYLAND_DISPLAY),)
$(info gondravi: no display found (DISPLAY and WAYLAND_DISPLAY are unset); run it from a desktop session.)
# Question mode runs nothing and ends with status 1, quietly.
MAKEFLAGS += -q
endif
endif

# Each target installs only the Debian packages it needs (scripts/deps.sh):
# make run the game's, make test the whole bench.
deps:
	@scripts/deps.sh game

$(BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build:
	@scripts/deps.sh test
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGONDRAVI_TESTS=ON
	cmake --build $(BUILD) -j $(JOBS)

# Only what make run starts: the test programs are make test's to build.
game: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS) --target gondravi

run: game
	@exec $(BUILD)/gondravi

test: build
	@scripts/test.sh $(BUILD)

clean:
	rm -rf $(BUILD) build-*

bench:
	@scripts/deps.sh bench windows web
	@$(MAKE) --no-print-directory web
	@scripts/bench.sh

fuzz:
	@scripts/deps.sh fuzz
	@scripts/fuzz.sh

package: deps $(BUILD)/CMakeCache.txt
	@scripts/deps.sh package
	@scripts/package.sh $(BUILD)

# The Windows program, cross-built with mingw-w64; the cross build makes the
# tools that draw its pictures with the host's compiler.
WINDOWS_BUILD ?= build-windows
WINDOWS_TARGET ?= gondravi
windows: deps
	@scripts/deps.sh windows
	cmake -S . -B $(WINDOWS_BUILD) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DCMAKE_BUILD_TYPE=Release
	cmake --build $(WINDOWS_BUILD) --target $(WINDOWS_TARGET) -j $(JOBS)

# The Windows program's portable zip and per-user installer, in $(WINDOWS_BUILD)/packages.
windows-package: windows
	@scripts/deps.sh windows-package
	@scripts/windows-package.sh $(WINDOWS_BUILD)/gondravi.exe $(WINDOWS_BUILD)/packages

# The page: the game compiled to WebAssembly with Debian's emscripten, written
# to $(WEB_SITE) with everything it loads; $(WEB_BUILD) holds the build itself.
WEB_BUILD ?= build-wasm
WEB_SITE ?= build-web
PORT ?= 8000
# em++'s JavaScript tools need Debian's node modules whichever node runs them.
WEB_ENV = NODE_PATH=/usr/share/nodejs
web:
	@scripts/deps.sh web
	$(WEB_ENV) cmake -S . -B $(WEB_BUILD) -DCMAKE_TOOLCHAIN_FILE=cmake/emscripten.cmake \
		-DCMAKE_BUILD_TYPE=Release -DGONDRAVI_WEB_SITE=$(abspath $(WEB_SITE))
	$(WEB_ENV) cmake --build $(WEB_BUILD) --target gondravi -j $(JOBS)

# Serves the page to this machine only.
web-run: web
	@echo "Gondravi: http://127.0.0.1:$(PORT)/"
	@exec python3 -m http.server $(PORT) --bind 127.0.0.1 --directory $(WEB_SITE)
