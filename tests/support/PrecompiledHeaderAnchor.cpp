// The one source file of the target that owns the tests' precompiled header.
