# The board's layers from the bottom up. The level pipeline (level/) builds on the engine's core
# only; the level generator (generator/) and the board's rules (model/) on the level library and
# on nothing outside the board but the engine's core; the view, directly in src/board, on all of
# them, the engine, the framework and the player's progress. The include check
# (tests/CheckIncludes.cmake, run as board.includes_point_down) holds the sources to this table;
# board.level_is_plain_cpp, board.generator_is_plain_cpp and board.model_is_plain_cpp hold them
# to plain C++.
set(FACETS_BOARD_LAYERS level generator model)

set(FACETS_BOARD_USES_level "")
set(FACETS_BOARD_USES_generator level)
set(FACETS_BOARD_USES_model level)

set(FACETS_BOARD_OUTSIDE_level engine/core)
set(FACETS_BOARD_OUTSIDE_generator engine/core)
set(FACETS_BOARD_OUTSIDE_model "")
set(FACETS_BOARD_OUTSIDE_TOP engine framework progress)
