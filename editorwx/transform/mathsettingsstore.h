// The transformations' settings in the program's configuration, when one is
// installed (the tests run without one unless they make it).
#pragma once

class DoMathBase;

// Loads the keys of "/DoMath" into math; nothing without a configuration.
void LoadMathSettings(DoMathBase& math);
// Writes them; nothing without a configuration.
void SaveMathSettings(const DoMathBase& math);
