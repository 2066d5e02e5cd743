#pragma once

#include "common/mesaj.h"

#include <QCoreApplication>
#include <QList>
#include <QStringList>
#include <QThread>

#include <deque>
#include <initializer_list>
#include <mutex>

// Stands in for the user at MesajGoster (and the plain box, which goes the same way): keeps
// every request and answers with the scripted modal results in order, then with the result of
// the request's default button. Messages may come from worker threads; onUiThread() tells whether
// every one came on the UI thread. The previous presenter is put back when the recorder is
// destroyed.
class MessageRecorder
{
public:
    MessageRecorder()
    {
        m_previous = setMessagePresenter([this](const MessageRequest &request) {
            std::lock_guard lock(m_mutex);
            m_shown.append(request);
            const QCoreApplication *app = QCoreApplication::instance();
            if (app && QThread::currentThread() != app->thread())
                m_onUiThread = false;
            if (m_answers.empty())
                return modalResultOf(MessageButton(request.defaultButton));
            const int answer = m_answers.front();
            m_answers.pop_front();
            return answer;
        });
    }

    ~MessageRecorder() { setMessagePresenter(m_previous); }

    MessageRecorder(const MessageRecorder &) = delete;
    MessageRecorder &operator=(const MessageRecorder &) = delete;

    // The answers to the next messages, in order.
    void answer(std::initializer_list<int> modalResults)
    {
        std::lock_guard lock(m_mutex);
        m_answers.insert(m_answers.end(), modalResults);
    }

    QList<MessageRequest> shown() const
    {
        std::lock_guard lock(m_mutex);
        return m_shown;
    }

    QStringList texts() const
    {
        std::lock_guard lock(m_mutex);
        QStringList texts;
        for (const MessageRequest &request : m_shown)
            texts.append(request.text);
        return texts;
    }

    // What the user was told: the texts without the questions an action asked.
    QStringList told() const
    {
        std::lock_guard lock(m_mutex);
        QStringList texts;
        for (const MessageRequest &request : m_shown) {
            if (request.type != mtConfirmation)
                texts.append(request.text);
        }
        return texts;
    }

    bool onUiThread() const
    {
        std::lock_guard lock(m_mutex);
        return m_onUiThread;
    }

    qsizetype count() const
    {
        std::lock_guard lock(m_mutex);
        return m_shown.size();
    }

    void clear()
    {
        std::lock_guard lock(m_mutex);
        m_shown.clear();
        m_answers.clear();
        m_onUiThread = true;
    }

private:
    mutable std::mutex m_mutex;
    std::deque<int> m_answers;
    QList<MessageRequest> m_shown;
    MessagePresenter m_previous;
    bool m_onUiThread = true;
};
