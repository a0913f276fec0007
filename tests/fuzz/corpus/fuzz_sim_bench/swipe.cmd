vantorsim-command 1
action swipe
reader 2
track 1 %B1234^DOE/J^4912?
track 2 ;1234=4912?
bad-lrc 2
end
