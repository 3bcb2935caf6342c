# The trees' clicks start the stand-in browser of the browser-integration tests.
add_dependencies(win_navigator_tests browser_recorder)
