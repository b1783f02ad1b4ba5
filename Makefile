# The two commands of the README: `make run` and `make test`.
BUILD ?= build
TYPE ?= Release
JOBS ?= $(shell nproc)
WERROR ?= $(if $(CI),ON,OFF)

.PHONY: deps configure build run test bench deb clean format format-check web level-data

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
# its own Release build for /usr, without tests. The Release flags are already the hardened ones
# Debian builds with (CMakeLists.txt, GAME_HARDEN), so with a compiler cache every object comes
# from the plain build; no -g: the package is stripped.
DEB_BUILD ?= build-deb
deb: deps
	cmake -S . -B $(DEB_BUILD) -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr -DGAME_INSTALL_BINDIR=games \
	  -DGAME_BUILD_TESTS=OFF -DGAME_WERROR=$(WERROR) -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON
	cmake --build $(DEB_BUILD) -j $(JOBS) --target game packaging_files
	rm -f $(DEB_BUILD)/candy-shot*.deb
	cd $(DEB_BUILD) && cpack -G DEB
	@ls -l $(DEB_BUILD)/candy-shot*.deb

# The static web site in build-web/site/ (see tools/web/): the libraries built for the web once
# into a cache outside the tree (tools/web/build_libs.sh), the art and sound baked by the
# desktop build, the game with Debian's emscripten.
WEB_BUILD ?= build-web
export NODE_PATH ?= /usr/share/nodejs
web: configure
	cmake --build $(BUILD) -j $(JOBS) --target baked_resources bake_art
	prefix=$$(JOBS=$(JOBS) tools/web/build_libs.sh) && \
	  EM_PKG_CONFIG_PATH=$$prefix/lib/pkgconfig emcmake cmake -S . -B $(WEB_BUILD) -DCMAKE_BUILD_TYPE=Release \
	    -DCMAKE_FIND_ROOT_PATH=$$prefix -DCMAKE_PREFIX_PATH=$$prefix -DGAME_WERROR=$(WERROR) \
	    -DGAME_WEB_BAKED=$(abspath $(BUILD))/resources -DGAME_WEB_BAKE_ART=$(abspath $(BUILD))/tools/bake_art/bake_art
	cmake --build $(WEB_BUILD) -j $(JOBS)
	@ls -l $(WEB_BUILD)/site/candy-shot.*

# The shipped levels' generated files, after a level description changed: the level files
# (tools/levelcheck/levels.py), then the clearing windows the game's fine-aim hint reads, from
# levelcheck's sweep over every aim angle of the new levels (tools/levelcheck/README.md).
level-data: build
	python3 tools/levelcheck/levels.py
	./$(BUILD)/tools/levelcheck/levelcheck --quiet --write-windows resources/JsonData/LevelWindows.json

bench: build
	python3 tools/bench/table.py $(BUILD)/tools/bench/bench $(BUILD)/game

# The web build served on http://127.0.0.1:8080/ for trying it in a browser (tools/web/serve.py).
.PHONY: serve-web
serve-web: web
	python3 tools/web/serve.py --root build-web/site 8080

# Applies .clang-format to the C++ sources (clang-format from Debian's clang-format package).
FORMAT_FILES = git ls-files -z 'src/*.h' 'src/*.cpp' 'tests/*.h' 'tests/*.cpp' 'tools/*.h' 'tools/*.cpp'
format:
	$(FORMAT_FILES) | xargs -0 clang-format -i

# Fails on any of those files that `make format` would change (CI runs it).
format-check:
	$(FORMAT_FILES) | xargs -0 clang-format --dry-run -Werror

clean:
	rm -rf $(BUILD)
