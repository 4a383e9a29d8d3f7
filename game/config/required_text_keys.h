// Every text key the game's code asks for by name (as opposed to keys that
// come out of table cells, which the exporter follows on its own). The
// exporter refuses a table set that lacks any of them in either language, so
// add a key here when code starts to use it.
//
// Depends on nothing.
#pragma once

#include <string_view>

inline constexpr std::string_view kRequiredTextKeys[] = {
    "char.unlock.tips.01",
    "char.unlock.tips.02",
    "effect.desc.01",
    "effect.desc.03",
    "effect.name.01",
    "effect.name.03",
    "popup.tips.unlock.newchar",
    "sleep.weather.tips",
    "tutorial.01",
    "tutorial.02",
    "tutorial.03",
    "tutorial.04",
    "tutorial.05",
    "tutorial.06",
    "tutorial.07",
    "tutorial.08",
    "ui.chair.02",
    "ui.chair.03",
    "ui.gameover.02",
    "ui.gameover.05",
    "ui.menu.equipment.1",
    "ui.menu.equipment.2",
    "ui.menu.equipment.3",
    "ui.menu.equipment.4",
    "ui.menu.equipment.5",
    "ui.menu.equipment.6",
    "ui.menu.equipment.7",
    "ui.menu.equipment.8",
    "ui.menu.shop.buy",
    "ui.panel.hospital.03",
    "ui.panel.hospital.04",
    "ui.panel.hospital.05",
    "ui.panel.inn.02",
    "ui.panel.inn.04",
    "ui.panel.warning.02",
    "ui.panel.warning.05",
    "ui.panel.warning.06",
    "ui.panel.warning.07",
    "ui.recycling.03",
    "ui.trashbin.tips.bighand",
    "uipanel.bag.after.eat",
};
