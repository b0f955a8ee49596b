# The framework's theme folders from the bottom up, with the themes each one builds on. A theme
# may include the headers of the themes below it (directly or through another theme), the
# engine, and nothing else of the game; the files directly in src/framework (the type
# registration) may include every theme. The include check (tests/CheckIncludes.cmake, run as
# framework.includes_point_down) holds the sources to this table, and each theme's library links
# exactly these.
set(FACETS_FRAMEWORK_THEMES managers messaging assets audio forms adaptation)

set(FACETS_FRAMEWORK_USES_managers "")
set(FACETS_FRAMEWORK_USES_messaging "")
set(FACETS_FRAMEWORK_USES_assets managers)
set(FACETS_FRAMEWORK_USES_audio managers assets)
set(FACETS_FRAMEWORK_USES_forms managers assets)
set(FACETS_FRAMEWORK_USES_adaptation "")

# Outside the framework, every theme builds on the engine only.
set(FACETS_FRAMEWORK_OUTSIDE engine)
