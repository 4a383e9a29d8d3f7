// Registration of the town services' panel templates: the recycling station,
// the grocery, the hospital and the inn.
//
// Depends on: the four panels' files.
#pragma once

void RegisterServiceTemplates();
