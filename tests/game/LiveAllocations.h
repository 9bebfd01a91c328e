#pragma once

// Blocks allocated with operator new and not yet deleted, over the whole test
// program (every operator new of the process is counted, see LiveAllocations.cpp).
// Exact where malloc statistics are not: the allocator's caches and OpenAL's
// own threads move those around by a few kilobytes at random.
long LiveAllocations();
