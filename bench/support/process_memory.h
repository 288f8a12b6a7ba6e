// The memory of the benchmark's own process, for benchmarks that report what they hold.
#ifndef TAMIRU_BENCH_SUPPORT_PROCESS_MEMORY_H_
#define TAMIRU_BENCH_SUPPORT_PROCESS_MEMORY_H_

#include <stdio.h>
#include <unistd.h>

namespace tamiru {

// Resident memory of the process in bytes (0 when it cannot be read).
inline double ResidentBytes() {
  long pages = 0, resident = 0;
  if (FILE* statm = fopen("/proc/self/statm", "r")) {
    if (fscanf(statm, "%ld %ld", &pages, &resident) != 2)
      resident = 0;
    fclose(statm);
  }
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE));
}

}  // namespace tamiru

#endif  // TAMIRU_BENCH_SUPPORT_PROCESS_MEMORY_H_
