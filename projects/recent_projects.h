#pragma once

#include "storage/project_state.h"

#include <string>

namespace rq {

class TDBProject;

// Refills the list from the database: the ten most recently used projects,
// skipping the unnamed one. A database without any project gets a new
// unnamed project (the list stays empty).
void LoadRecentProjects(TRecentProjects& RecentProjects, TDBProject& DBProject);

// Puts the project first: the other named entries follow in their old order,
// each name with its own id.
void AddRecentProject(TRecentProjects& RecentProjects, const std::string& Name,
                      const std::string& Id);

} // namespace rq
