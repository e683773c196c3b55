// Compiles the test programs' shared precompiled header (GoogleTest and GoogleMock); nothing of its own.
