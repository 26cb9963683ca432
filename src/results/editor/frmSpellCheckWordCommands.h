#pragma once

// The spell-check dialog's commands that rights switch, by their names in the command registry
// (ui::commands()).
namespace frmSpellCheckWordCommand {

inline constexpr char cmdAdd[] = "frmSpellCheckWord.cmdAdd";
inline constexpr char cmdOptions[] = "frmSpellCheckWord.cmdOptions";

} // namespace frmSpellCheckWordCommand
