#pragma once
#include "pricing/ChargeField.h"
#include "pricing/EntryFlags.h"

#include <QString>
#include <array>
#include <vector>

namespace core { struct DepartmentSetup; }

namespace pricing {

// The department settings that switch columns of a grid on and off.
struct LayoutSettings
{
    bool film = false;              // SetupFilm
    bool filmStockCard = false;     // SetupFilmStockCard
    bool itemReader = false;        // SetupItemReader
    bool itemPF = false;            // SetupItemPF
    bool enableRadioPF = false;     // OptionEnableRadioPF

    static LayoutSettings from(const core::DepartmentSetup &setup);
};

// One column as a layout gives it: header, width in twips (0 hides it, -1 keeps the grid's
// default) and the first values of its entry flags.
struct ColumnPlan
{
    QString header;
    int width = 0;
    bool locked = true;
    bool lookup = false;
    int keyFilter = EntryFlags::AnyKey;
};

// A doctor's code, name and fee columns, which a department setting shows or hides.
struct DoctorColumns
{
    enum class Switch { ItemReader, ItemPF, EnableRadioPF };
    Switch setting;
    std::array<ChargeField, 3> fields;              // code, name, fee
    std::array<ColumnPlan, 3> shown;                // while the setting is on
    bool headersWhenHidden = false;
};

// A window's layout, as data: its columns that differ from a hidden, locked, headerless one,
// the columns of its fields, and the columns its settings switch.
struct LayoutPlan
{
    int cols = 0;
    std::vector<std::pair<int, ColumnPlan>> columns;
    std::vector<std::pair<ChargeField, int>> fields;
    QString filmHeader;                               // the film entry cell's
    std::vector<DoctorColumns> doctors;

    // For a layout written as its differences from another.
    void setColumn(int col, const ColumnPlan &column);
    void clearColumn(int col) { setColumn(col, {}); }
    void place(ChargeField field, int col);
    void drop(ChargeField field);
    // Drops the columns from `cols` on, and the fields they held.
    void truncate(int cols);
};

// The columns of one window's charge line: which column holds each field, each column's header
// and width, and the entry flags the grid starts with. Column numbers are a contract with the
// request procedures and the saves, which read lines by position.
class ChargeLineLayout
{
public:
    static constexpr int NoColumn = -1;
    static constexpr int FixedColumnWidth = 200;

    ChargeLineLayout() = default;
    ChargeLineLayout(const LayoutPlan &plan, const LayoutSettings &settings);

    int cols() const { return int(m_columns.size()); }
    // NoColumn when the window's grid has no such field.
    int column(ChargeField field) const { return m_fieldColumns[std::size_t(field)]; }
    bool has(ChargeField field) const { return column(field) != NoColumn; }
    // False for a doctor field whose column the department's settings switch off.
    bool switchedOn(ChargeField field) const { return !m_switchedOff[std::size_t(field)]; }
    const ColumnPlan &plan(int col) const { return m_columns.at(std::size_t(col)); }
    EntryFlags initialFlags() const;

private:
    std::vector<ColumnPlan> m_columns;
    std::array<int, ChargeFieldCount> m_fieldColumns{};
    std::array<bool, ChargeFieldCount> m_switchedOff{};
};

} // namespace pricing
