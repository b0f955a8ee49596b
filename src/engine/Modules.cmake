# The engine's modules from the bottom up, with the modules each one builds on: PUBLIC where its
# headers include them, PRIVATE where only its sources do. A module may include the headers of
# the modules below it (directly or through another module) and of nothing else of ours; the
# include check (tests/CheckIncludes.cmake, run as engine.includes_point_down) holds the sources
# to this table, and each module's library links exactly these.
set(FACETS_ENGINE_MODULES core assets scene render physics input audio anim ui backend host)

set(FACETS_ENGINE_PUBLIC_core "")
set(FACETS_ENGINE_PRIVATE_core "")
set(FACETS_ENGINE_PUBLIC_assets "")
set(FACETS_ENGINE_PRIVATE_assets core)
set(FACETS_ENGINE_PUBLIC_scene core assets)
set(FACETS_ENGINE_PRIVATE_scene "")
set(FACETS_ENGINE_PUBLIC_render scene)
set(FACETS_ENGINE_PRIVATE_render "")
set(FACETS_ENGINE_PUBLIC_physics scene)
set(FACETS_ENGINE_PRIVATE_physics "")
set(FACETS_ENGINE_PUBLIC_input scene)
set(FACETS_ENGINE_PRIVATE_input "")
set(FACETS_ENGINE_PUBLIC_audio scene)
set(FACETS_ENGINE_PRIVATE_audio "")
set(FACETS_ENGINE_PUBLIC_anim render)
set(FACETS_ENGINE_PRIVATE_anim "")
set(FACETS_ENGINE_PUBLIC_ui render)
set(FACETS_ENGINE_PRIVATE_ui anim input)
set(FACETS_ENGINE_PUBLIC_backend render audio)
set(FACETS_ENGINE_PRIVATE_backend input)
set(FACETS_ENGINE_PUBLIC_host scene input)
set(FACETS_ENGINE_PRIVATE_host backend ui physics anim audio render)
