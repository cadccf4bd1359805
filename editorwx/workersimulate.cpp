// The cutting simulation's entry point on the worker.
#include "workingthreads.h"

void Worker::Simulate() {}
