# SPDX-FileCopyrightText: 2026 The Quarnel developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Quarnel: make run builds and starts the program, make test builds and runs every test.
BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
JOBS ?= $(shell nproc)

.PHONY: all setup setup-test configure configure-test build build-test run test sanitize-build tsan bench \
	install uninstall clean fuzz

PREFIX ?= $(HOME)/.local

all: build

# What building and running need; setup-test adds the test tools.
setup:
	@bash scripts/setup.sh

setup-test:
	@bash scripts/setup.sh --test

# A build folder made by make run or make build leaves the tests and
# benchmarks out, so neither GoogleTest nor Google Benchmark is needed;
# make test switches them on in the same folder.
$(BUILD_DIR)/build.ninja:
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) \
		-DQUARNEL_BUILD_TESTS=OFF -DQUARNEL_BUILD_BENCH=OFF

configure: setup $(BUILD_DIR)/build.ninja

configure-test: setup-test
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) \
		-DQUARNEL_BUILD_TESTS=ON -DQUARNEL_BUILD_BENCH=ON

# The program, its settings and its help pages beside it (a portable copy).
build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS) --target quarnel quarnel_config quarnel_help quarnel_reference_pages

build-test: configure-test
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	./$(BUILD_DIR)/quarnel

SANITIZE_DIR ?= build-asan
SANITIZER_ENV = ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:abort_on_error=0 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0 \
	UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

# Every process the tests start inherits this run's mark, so that one left
# running afterwards is found, whether the runs pass or not.
TEST_RUN := $(shell date +%s.%N)
LEFTOVER_CHECK = bash $(CURDIR)/tests/no_leftover_processes.sh $(TEST_RUN)

# The whole suite twice: as built for users, then under AddressSanitizer and
# UndefinedBehaviorSanitizer, where any report fails the run. Then no process
# of the run may be left.
test: build-test sanitize-build
	cd $(BUILD_DIR) && QUARNEL_TEST_RUN=$(TEST_RUN) QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS) \
		|| { $(LEFTOVER_CHECK); exit 1; }
	cd $(SANITIZE_DIR) && QUARNEL_TEST_RUN=$(TEST_RUN) QT_QPA_PLATFORM=offscreen $(SANITIZER_ENV) ctest --output-on-failure -j $(JOBS) \
		|| { $(LEFTOVER_CHECK); exit 1; }
	@$(LEFTOVER_CHECK)

sanitize-build: setup-test
	@test -f $(SANITIZE_DIR)/build.ninja || cmake -S . -B $(SANITIZE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug \
		-DQUARNEL_SANITIZE=ON -DQUARNEL_BUILD_BENCH=OFF
	cmake --build $(SANITIZE_DIR) -j $(JOBS)

# The listing's tests under ThreadSanitizer, not part of make test. They run
# as one process, not test by test as under ctest, so that the threads of one
# scan meet the memory of the scans before it; any report fails the run.
TSAN_DIR ?= build-tsan

tsan: setup-test
	@test -f $(TSAN_DIR)/build.ninja || cmake -S . -B $(TSAN_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DQUARNEL_SANITIZE_THREAD=ON -DQUARNEL_BUILD_BENCH=OFF
	cmake --build $(TSAN_DIR) -j $(JOBS) --target listing_tests
	cd $(TSAN_DIR) && QUARNEL_TEST_RUN=$(TEST_RUN) QT_QPA_PLATFORM=offscreen TZ=Europe/Berlin LC_ALL=C.UTF-8 \
		TSAN_OPTIONS=exitcode=66:second_deadlock_stack=1 ./listing_tests || { $(LEFTOVER_CHECK); exit 1; }
	@$(LEFTOVER_CHECK)

# libFuzzer targets, built with clang in their own folder and run FUZZ_SECONDS
# each from the seeds in fuzz/corpus (scripts/run-fuzz.sh tells the knobs).
FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 60

fuzz: setup
	@bash scripts/setup-fuzz.sh
	FUZZ_BUILD_DIR=$(FUZZ_DIR) FUZZ_SECONDS=$(FUZZ_SECONDS) JOBS=$(JOBS) bash scripts/run-fuzz.sh

bench: build-test
	bash bench/run_all.sh $(BUILD_DIR)

# PREFIX/bin/quarnel and its files under PREFIX/share; each user's settings
# go to that user's ~/.config/quarnel/. Packagers: DESTDIR=... works as usual,
# and STRIP=1 strips the program.
install: build
	cmake --install $(BUILD_DIR) --prefix $(PREFIX) $(if $(STRIP),--strip)

# Removes exactly the files the last make install put down (the build
# folder's install_manifest.txt); no user's settings.
uninstall:
	cmake --build $(BUILD_DIR) --target uninstall

clean:
	rm -rf $(BUILD_DIR) $(SANITIZE_DIR) $(TSAN_DIR) $(FUZZ_DIR)
