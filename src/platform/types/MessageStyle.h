#pragma once

// Buttons, icon and default button of a message, combined with |: YesNo | Question, and the
// button the user pressed. The values are the old runtime's, so a style reads the same in code
// as in the department's descriptions of its messages. The message boxes (ui) and core's
// questions (core::ask) both take these, so a question is shown as it was asked.
namespace message {

enum Style : unsigned {
    Ok = 0x0,
    OkCancel = 0x1,
    YesNoCancel = 0x3,
    YesNo = 0x4,
    RetryCancel = 0x5,

    NoIcon = 0x0,
    Critical = 0x10,
    Question = 0x20,
    Exclamation = 0x30,
    Information = 0x40,

    DefaultButton1 = 0x0,
    DefaultButton2 = 0x100,
    DefaultButton3 = 0x200,
};

constexpr Style operator|(Style a, Style b) { return Style(unsigned(a) | unsigned(b)); }

enum class Answer { Ok, Cancel, Retry, Yes, No };

} // namespace message
