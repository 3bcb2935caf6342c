// CDispatchScope and ReportStrayException. See window_guard.h.
#include "framework/window_guard.h"

#include <windows.h>

#include <exception>
#include <string>
#include <vector>

#include "framework/wnd.h"

namespace velkor {

namespace {

struct ThreadDispatch {
  int depth = 0;
  std::vector<CWnd*> deferred;  // in the order their windows went
};

ThreadDispatch& Current() {
  static thread_local ThreadDispatch state;
  return state;
}

void RunPostNcDestroy(CWnd* wnd) {
  CDispatchScope scope;  // what PostNcDestroy destroys waits for it to return
  try {
    wnd->PostNcDestroy();  // may delete wnd
  } catch (...) {
    ReportStrayException("PostNcDestroy");
  }
}

}  // namespace

CDispatchScope::CDispatchScope() { ++Current().depth; }

CDispatchScope::~CDispatchScope() {
  ThreadDispatch& state = Current();
  if (state.depth > 1) {
    --state.depth;
    return;
  }
  // The outermost scope: every dispatch that could involve a deferred object has returned.
  // Each call runs inside a scope of its own (depth stays 1 here), so objects it destroys
  // join the list and are taken in turn.
  while (!state.deferred.empty()) {
    CWnd* wnd = state.deferred.front();
    state.deferred.erase(state.deferred.begin());
    RunPostNcDestroy(wnd);
  }
  --state.depth;
}

int CDispatchScope::Depth() { return Current().depth; }

void CDispatchScope::Defer(CWnd* wnd) {
  ThreadDispatch& state = Current();
  if (state.depth == 0) {
    RunPostNcDestroy(wnd);
    return;
  }
  state.deferred.push_back(wnd);
}

void CDispatchScope::Forget(CWnd* wnd) {
  std::vector<CWnd*>& deferred = Current().deferred;
  for (auto it = deferred.begin(); it != deferred.end();) {
    if (*it == wnd)
      it = deferred.erase(it);
    else
      ++it;
  }
}

void ReportStrayException(const char* where) {
  std::string text = "velkor: exception caught in ";
  text += where ? where : "?";
  try {
    throw;
  } catch (const std::exception& e) {
    text += ": ";
    text += e.what();
  } catch (...) {
    text += ": not a standard exception";
  }
  text += "\n";
  ::OutputDebugStringA(text.c_str());
}

}  // namespace velkor
