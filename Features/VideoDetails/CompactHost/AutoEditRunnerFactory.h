#pragma once

#include "Features/DebugViews/AutoEdit/AutoEditRunner.h"

#include <memory>

namespace velisto {

class EditorHost;

// The runner the compact editor's auto edit sheet starts its runs through,
// made for one open editor. The host keeps it for the editor's lifetime;
// posted runs hold it weakly. Main thread.
std::shared_ptr<AutoEditRunner> makeAutoEditRunner(EditorHost& host);

} // namespace velisto
