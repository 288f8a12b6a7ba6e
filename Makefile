# make run:  install what is missing, build, and play the demo game in a window.
# make test: install what is missing, build, and run every test.
BUILD ?= build
BUILD_TYPE ?= RelWithDebInfo
CMAKE_FLAGS ?=
# Continuous integration treats warnings as errors.
ifneq ($(CI),)
CMAKE_FLAGS += -DTAMIRU_WERROR=ON
endif

.PHONY: all setup build run run-headless test clean

all: build

setup:
	@bash tools/setup.sh

build: setup
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD)

run: build
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
	  echo "make run: no display; playing under xvfb-run (nothing will be visible)"; \
	  xvfb-run -a -s "-screen 0 1024x768x24" $(BUILD)/tamiru $(BUILD)/demo; \
	else \
	  $(BUILD)/tamiru $(BUILD)/demo; \
	fi

# The demo headless for about 30 seconds: a click past the logo and the notice, "start" on the
# title once it has faded in, then a click every half second through the story; a dump and a
# screenshot in the build folder.
run-headless: build
	@{ echo "20 click 400 300"; echo "40 click 400 300"; echo "110 click 400 340"; \
	  seq 160 30 1900 | sed 's/$$/ click 400 300/'; } > $(BUILD)/demo-clicks.txt
	$(BUILD)/tamiru --headless --frames 1900 --input $(BUILD)/demo-clicks.txt \
	  --dump $(BUILD)/demo-dump.json --screenshot $(BUILD)/demo-shot.png $(BUILD)/demo

test: build
	@ctest --test-dir $(BUILD) --output-on-failure -j2

clean:
	rm -rf $(BUILD)
