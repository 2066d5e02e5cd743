#include "appserver/methods/handlers.h"

#include <algorithm>
#include <string>

namespace Methods {

void EchoString(Context &, MethodCall &call)
{
    call.setResult(call.text(u"Value"));
}

// Reversed by code point, so that a character outside the basic plane stays whole.
void ReverseString(Context &, MethodCall &call)
{
    std::u32string text = call.text(u"Value").toStdU32String();
    std::reverse(text.begin(), text.end());
    call.setResult(QString::fromStdU32String(text));
}

} // namespace Methods
