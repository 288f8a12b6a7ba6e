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

# Until the title screen exists the demo starts at its scenario.
DEMO_START ?= --script data/scp/AppAccess.txt

run: build
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
	  echo "make run: no display; playing under xvfb-run (nothing will be visible)"; \
	  xvfb-run -a -s "-screen 0 1024x768x24" $(BUILD)/tamiru $(DEMO_START) $(BUILD)/demo; \
	else \
	  $(BUILD)/tamiru $(DEMO_START) $(BUILD)/demo; \
	fi

# The demo headless for 20 seconds, clicking every half second, with a dump and a screenshot
# in the build folder.
run-headless: build
	@seq 30 30 1250 | sed 's/$$/ click 400 300/' > $(BUILD)/demo-clicks.txt
	$(BUILD)/tamiru --headless $(DEMO_START) --frames 1250 --input $(BUILD)/demo-clicks.txt \
	  --dump $(BUILD)/demo-dump.json --screenshot $(BUILD)/demo-shot.png $(BUILD)/demo

test: build
	@ctest --test-dir $(BUILD) --output-on-failure -j2

clean:
	rm -rf $(BUILD)
