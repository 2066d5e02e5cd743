#pragma once

#include <functional>

class SqlConnection;

// Makes sure `connection` is open: closes it, then tries to open it up to 11 times with a pause
// of 500 ms after every failed attempt (the last one included). Only a transport failure
// (Error::Kind::Transport: nothing answered) is tried again; any other Error (an unusable address,
// a secure connection that failed: the same on every attempt) and anything else propagates at
// once. When every attempt failed and showMessage is 1,
// the error dialog "Bağlantı Kurulamıyor Lütfen Tekrar Deneyin ...!" is shown. Returns whether
// the connection is open.
bool BaglantiKur(SqlConnection &connection, int showMessage);

// The same with the pause supplied by the caller (tests count the pauses instead of sleeping).
bool BaglantiKur(SqlConnection &connection, int showMessage,
                 const std::function<void(int milliseconds)> &pause);

inline constexpr int baglantiDenemeSayisi = 11;
inline constexpr int baglantiBeklemeMs = 500;
