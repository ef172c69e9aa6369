// What to tell a user whom the system refused a serial device (EACCES): when the
// device's group may read and write it, that group and how to join it;
// otherwise that the device is the administrator's, and the udev rule that
// grants access. Joining a group that may not write the device would not help,
// and joining root's would be harmful.
#pragma once

#include <QCoreApplication>
#include <QString>
#include <exception>
#include <functional>

class AccessHint {
    Q_DECLARE_TR_FUNCTIONS(AccessHint)
  public:
    // What the device's file tells of it.
    struct Device {
        QString path;
        QString kernelName;  // the device node's own name, as udev's KERNEL matches it
        QString group;       // empty when the group has no name
        unsigned groupId = 0;
        unsigned mode = 0;  // the permission bits
    };

    // The guidance for the device, after two line breaks; empty when its file
    // cannot be read.
    static QString forDevice(const QString& path);
    static QString forDevice(const Device& device);

    // The guidance when the failure is a refusal for want of permission; empty
    // for any other failure.
    static QString forFailure(const std::exception& failure, const QString& path);

    // Runs connect; a refusal for want of permission leaves it with the same
    // failure, its message followed by the guidance.
    static void guide(const QString& path, const std::function<void()>& connect);
};
