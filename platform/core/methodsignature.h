#pragma once

#include <QStringView>

#include <span>
#include <string_view>

// How a remote method is called: its parameters in order (their ordinals on the wire are their
// positions here, out parameters included, and the result comes after the last one), its result
// and whether it changes what the server holds. The commands that call a method and the server
// that answers it both work from this description; the methods themselves are the program's.

enum class ParamType { Text, Int32, Int64, Double, Boolean, Object, Callback };
enum class ParamDirection { In, Out };
enum class ResultKind { None, Table, DataPacket, Text, Int32, Boolean, Stream, JsonArray, Object };
// Whether a call changes what the server holds. A call that changes something goes over the wire
// at most once: when its answer is lost, the server may have carried it out, and sending it again
// could carry it out twice (an order stored twice, a mail sent twice).
enum class Effect { Reads, Changes };

struct ParamInfo
{
    std::u16string_view name;
    ParamType type;
    ParamDirection direction;
    std::u16string_view className; // transfer-object class of an Object parameter, else empty
};

struct MethodSignature
{
    std::u16string_view name;
    std::span<const ParamInfo> params;
    ResultKind result;
    std::u16string_view resultClass; // transfer-object class of an Object result, else empty
    Effect effect;
};

QStringView paramTypeName(ParamType type);
QStringView resultKindName(ResultKind kind);
