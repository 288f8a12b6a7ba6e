# make run:  install what is missing, build, and play the demo game in a window.
# make test: install what is missing, build, and run every test.
# make install [PREFIX=/usr/local] [DESTDIR=]: build, and install the programs, their manual
#            pages, menu entries, icons and the demo game under $(DESTDIR)$(PREFIX).
# make uninstall: remove what the last make install installed, files and the folders it made
#            (below the DESTDIR it was given).
# make deb:  build, and make the Debian package tamiru_VERSION_ARCH.deb here.
BUILD ?= build
PREFIX ?= /usr/local
DESTDIR ?=
INSTALL_ROOT = $(if $(DESTDIR),$(abspath $(DESTDIR)))
BUILD_TYPE ?= RelWithDebInfo
CMAKE_FLAGS ?=
# Continuous integration treats warnings as errors.
ifneq ($(CI),)
CMAKE_FLAGS += -DTAMIRU_WERROR=ON
endif

.PHONY: all setup build run run-headless test install uninstall deb clean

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

# A build folder that is already set up is only brought up to date, without setting it up again,
# so that `make && sudo make install` leaves no file of the build folder to root but the lists.
# What was installed is listed in $(BUILD)/installed-files.txt with DESTDIR in front (CMake's
# install_manifest.txt leaves DESTDIR out, and a package build writes over it), the folders it
# made in $(BUILD)/installed-folders.txt (which keeps those of an installation not yet
# uninstalled). The lists are written as new files, so another user's lists from an earlier run
# are replaced, not written into.
install:
	@if [ -f $(BUILD)/build.ninja ]; then cmake --build $(BUILD); else $(MAKE) --no-print-directory build; fi
	@rm -f $(BUILD)/install_manifest.txt $(BUILD)/installed-files.txt
	@DESTDIR="$(INSTALL_ROOT)" TAMIRU_NEW_FOLDERS_LIST="$(abspath $(BUILD))/installed-folders.txt" \
	  cmake --install $(BUILD) --prefix "$(PREFIX)"
	@awk '{ print "$(INSTALL_ROOT)" $$0 }' $(BUILD)/install_manifest.txt > $(BUILD)/installed-files.txt
	@echo "make install: $$(wc -l < $(BUILD)/installed-files.txt) files installed under" \
	  "$(INSTALL_ROOT)$(PREFIX) (listed in $(BUILD)/installed-files.txt; make uninstall removes them)"

uninstall:
	@cmake -DMANIFEST=$(BUILD)/installed-files.txt -DFOLDERS=$(BUILD)/installed-folders.txt \
	  -P packaging/uninstall.cmake

deb: build
	@rm -f $(BUILD)/tamiru_*.deb
	@cd $(BUILD) && cpack -G DEB
	@deb=$$(cd $(BUILD) && ls tamiru_*.deb) && mv $(BUILD)/$$deb . && \
	  echo "make deb: $$deb (install it with: sudo apt install ./$$deb)"

clean:
	rm -rf $(BUILD)
