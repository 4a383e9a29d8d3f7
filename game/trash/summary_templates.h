// The visit summary's two panels: their template registrations.
#pragma once

// Registers "UIPanelSummary" and "UIPanelSummaryTotalGet".
void RegisterSummaryTemplates();
