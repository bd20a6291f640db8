// The printing room's figures, registered with the other benchmarks.
#pragma once

namespace karteko::bench {

void registerPrintingBenchmarks();

} // namespace karteko::bench
