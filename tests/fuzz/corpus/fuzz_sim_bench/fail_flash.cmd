vantorsim-command 1
action fail-flash
reader 1
count 3
end
