#pragma once
// The one place that registers the common-control classes the program uses (tooltips,
// list views, tree views, tabs, bars, image lists, ...). Every window or control that
// needs them calls EnsureCommonControls first; only the first call does the work.
namespace velkor {

// InitCommonControlsEx with every class the program uses, once per process. True when the
// classes are registered.
bool EnsureCommonControls();

}  // namespace velkor
