# The act of acceptance and transfer of cartridges (5, Belarusian layout, the journal of
# all works): the title with the period's end, the client, seven columns and both parties'
# signatures kept together under the rows.
Page rptGRNCartB Width=595.5 Height=823.5 Orientation=1 Caption="Лист 1" Tag="1"
Defaults FontName="Liberation Sans" FontSize=8
Label lbReport(2) Left=20 Top=20 Width=555 Height=18 Caption="Акт приема-передачи картриджей" FontSize=12 FontBold=True Alignment=2
Label lbReport(5) Left=20 Top=44 Width=85 Height=13 Caption="Группа клиентов"
Label lbReport(6) Left=105 Top=44 Width=185 Height=13 Caption="" FontBold=True
Label lbReport(7) Left=300 Top=44 Width=45 Height=13 Caption="Клиент"
Label lbReport(8) Left=345 Top=44 Width=230 Height=13 Caption="" FontBold=True
Frame fmHeader Left=20 Top=66 Width=555.5 Height=26
  Label lbReportF(20) Left=0 Top=0 Width=25 Height=26 Caption="№ п/п" BorderStyle=1 Alignment=2 FontBold=True
  Label lbReportF(21) Left=24.3 Top=0 Width=70 Height=26 Caption="Штрих-код" BorderStyle=1 Alignment=2 FontBold=True
  Label lbReportF(1) Left=93.6 Top=0 Width=75 Height=26 Caption="Дата приема" BorderStyle=1 Alignment=2 FontBold=True
  Label lbReportF(22) Left=167.9 Top=0 Width=95 Height=26 Caption="Картридж" BorderStyle=1 Alignment=2 FontBold=True
  Label lbReportF(23) Left=262.2 Top=0 Width=110 Height=26 Caption="Клиент" BorderStyle=1 Alignment=2 FontBold=True
  Label lbReportF(0) Left=371.5 Top=0 Width=70 Height=26 Caption="Работник" BorderStyle=1 Alignment=2 FontBold=True
  Label lbReportF(2) Left=440.8 Top=0 Width=114.7 Height=26 Caption="Спецификация" BorderStyle=1 Alignment=2 FontBold=True
End
Label lbData1(0) Left=20 Top=91.3 Width=25 Height=15 Caption=" " BorderStyle=1 Alignment=2
Label lbData2(0) Left=44.3 Top=91.3 Width=70 Height=15 Caption=" " BorderStyle=1 Alignment=0
Label lbData3(0) Left=113.6 Top=91.3 Width=75 Height=15 Caption=" " BorderStyle=1 Alignment=0
Label lbData4(0) Left=187.9 Top=91.3 Width=95 Height=15 Caption=" " BorderStyle=1 Alignment=0
Label lbData5(0) Left=282.2 Top=91.3 Width=110 Height=15 Caption=" " BorderStyle=1 Alignment=0
Label lbData6(0) Left=391.5 Top=91.3 Width=70 Height=15 Caption=" " BorderStyle=1 Alignment=0
Label lbData7(0) Left=460.8 Top=91.3 Width=114.7 Height=15 Caption=" " BorderStyle=1 Alignment=0
Frame frSign Left=20 Top=200 Width=555 Height=145 Visible=False
  Label lbReport(0) Left=0 Top=11.5 Width=555 Height=11.5 Caption="Отметка о приеме картриджей Исполнителем:" FontSize=9 FontBold=True
  Label lbReport(1) Left=0 Top=34.5 Width=555 Height=11.5 Caption="Картриджи сдал представитель Заказчика                        ___________         /__________ /" FontSize=9
  Label lbReport(3) Left=0 Top=57.5 Width=555 Height=11.5 Caption="Картриджи принял представитель Исполнителя             ___________         /__________ /" FontSize=9
  Label lbReport(4) Left=0 Top=80.5 Width=555 Height=11.5 Caption="Отметка о выдаче картриджей Заказчику:" FontSize=9 FontBold=True
  Label lbReport(9) Left=0 Top=103.5 Width=555 Height=11.5 Caption="Картриджи выдал представитель Исполнителя                ___________         /__________ /" FontSize=9
  Label lbReport(10) Left=0 Top=126.5 Width=555 Height=11.5 Caption="Картриджи получил представитель Заказчика                ___________         /__________ /" FontSize=9
End
Frame fmFooter Left=20 Top=795 Width=555.5 Height=20
  Label lbFooterF(0) Left=0 Top=2 Width=250 Height=14 Caption="Print time"
  Label lbFooterF(1) Left=305.5 Top=2 Width=250 Height=14 Caption="Pages" Alignment=1
End
