# The two commands of the README: `make run` and `make test`.
BUILD ?= build
TYPE ?= Release
JOBS ?= $(shell nproc)
WERROR ?= $(if $(CI),ON,OFF)

.PHONY: deps configure build run test bench deb clean format format-check

deps:
	@./tools/install_deps.sh

configure: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=$(TYPE) -DGAME_WERROR=$(WERROR)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/game $(ARGS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 900

# A Debian package of the installed game (candy-shot_<version>_<arch>.deb in build-deb/):
# its own Release build for /usr, without tests, hardened as Debian builds are.
DEB_BUILD ?= build-deb
DEB_FLAGS = -O2 -g -D_FORTIFY_SOURCE=2 -fstack-protector-strong -Wformat -Werror=format-security
deb: deps
	cmake -S . -B $(DEB_BUILD) -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr -DGAME_INSTALL_BINDIR=games \
	  -DGAME_BUILD_TESTS=OFF -DGAME_WERROR=$(WERROR) -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON \
	  -DCMAKE_C_FLAGS_RELEASE="$(DEB_FLAGS) -DNDEBUG" -DCMAKE_CXX_FLAGS_RELEASE="$(DEB_FLAGS) -DNDEBUG" \
	  -DCMAKE_EXE_LINKER_FLAGS="-Wl,-z,relro -Wl,-z,now"
	cmake --build $(DEB_BUILD) -j $(JOBS) --target game packaging_files
	rm -f $(DEB_BUILD)/candy-shot*.deb
	cd $(DEB_BUILD) && cpack -G DEB
	@ls -l $(DEB_BUILD)/candy-shot*.deb

bench: build
	python3 tools/bench/table.py $(BUILD)/tools/bench/bench $(BUILD)/game

# Applies .clang-format to the C++ sources (clang-format from Debian's clang-format package).
FORMAT_FILES = git ls-files -z 'src/*.h' 'src/*.cpp' 'tests/*.h' 'tests/*.cpp' 'tools/*.h' 'tools/*.cpp'
format:
	$(FORMAT_FILES) | xargs -0 clang-format -i

# Fails on any of those files that `make format` would change (CI runs it).
format-check:
	$(FORMAT_FILES) | xargs -0 clang-format --dry-run -Werror

clean:
	rm -rf $(BUILD)
