// The precompiled header's own translation unit: the modules reuse what it
// compiles.
