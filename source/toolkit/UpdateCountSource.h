#pragma once
// Where time-based curved values read the application's update count (one
// per 10 ms update step). The application registers itself with
// CurvedVal::SetUpdateCountSource while it exists; without a source, curved
// values behave as when no application object exists.

namespace Nuzo {

class UpdateCountSource {
public:
    virtual int GetUpdateCount() const = 0;

protected:
    ~UpdateCountSource() = default;
};

} // namespace Nuzo
