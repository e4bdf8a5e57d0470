#pragma once

#include <string>

// A scratch folder for benchmark files, made on first use and removed at exit.
const std::string& BenchFolder();
