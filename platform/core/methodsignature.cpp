/*
 * Maps each parameter type and result kind to a short lowercase name; every returned view points
 * at a string literal, so it stays valid for the life of the program.
 */
#include "platform/core/methodsignature.h"

QStringView paramTypeName(ParamType type)
{
    switch (type) {
    case ParamType::Text:
        return u"text";
    case ParamType::Int32:
        return u"int32";
    case ParamType::Int64:
        return u"int64";
    case ParamType::Double:
        return u"double";
    case ParamType::Boolean:
        return u"boolean";
    case ParamType::Object:
        return u"object";
    case ParamType::Callback:
        return u"callback";
    }
    // Reached only for a value outside the enumerators, such as one cast from an integer; it gives
    // "?" rather than leaving the function without a return.
    return u"?";
}

QStringView resultKindName(ResultKind kind)
{
    switch (kind) {
    case ResultKind::None:
        return u"none";
    case ResultKind::Table:
        return u"table";
    case ResultKind::DataPacket:
        return u"data packet";
    case ResultKind::Text:
        return u"text";
    case ResultKind::Int32:
        return u"int32";
    case ResultKind::Boolean:
        return u"boolean";
    case ResultKind::Stream:
        return u"stream";
    case ResultKind::JsonArray:
        return u"JSON array";
    case ResultKind::Object:
        return u"object";
    }
    return u"?";
}
